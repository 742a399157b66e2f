# Arithmetic that traps on signed overflow (-ftrapv): the result of the
# operation, or abort() when it does not fit.

	.include "macros.inc"

	.text

# int __addvsi3 (int, int), __subvsi3 (int, int), __mulvsi3 (int, int),
# __negvsi2 (int)
	.globl	___addvsi3
	.p2align 4
___addvsi3:
	movl	4(%esp), %eax
	addl	8(%esp), %eax
	jo	.Loverflow
	ret
	.globl	___subvsi3
	.p2align 4
___subvsi3:
	movl	4(%esp), %eax
	subl	8(%esp), %eax
	jo	.Loverflow
	ret
	.globl	___mulvsi3
	.p2align 4
___mulvsi3:
	movl	4(%esp), %eax
	imull	8(%esp), %eax
	jo	.Loverflow
	ret
	.globl	___negvsi2
	.p2align 4
___negvsi2:
	movl	4(%esp), %eax
	negl	%eax
	jo	.Loverflow
	ret

# long long __addvdi3 (long long, long long), __subvdi3 (long long,
# long long), __mulvdi3 (long long, long long), __negvdi2 (long long)
	.globl	___addvdi3
	.p2align 4
___addvdi3:
	movl	4(%esp), %eax
	movl	8(%esp), %edx
	addl	12(%esp), %eax
	adcl	16(%esp), %edx
	jo	.Loverflow
	ret
	.globl	___subvdi3
	.p2align 4
___subvdi3:
	movl	4(%esp), %eax
	movl	8(%esp), %edx
	subl	12(%esp), %eax
	sbbl	16(%esp), %edx
	jo	.Loverflow
	ret
	.globl	___negvdi2
	.p2align 4
___negvdi2:
	xorl	%eax, %eax
	xorl	%edx, %edx
	subl	4(%esp), %eax
	sbbl	8(%esp), %edx
	jo	.Loverflow
	ret

# The product of the magnitudes must stay below 2^63, or be 2^63 exactly
# when the result is negative.
	.globl	___mulvdi3
	.p2align 4
___mulvdi3:
	pushl	%ebp
	pushl	%ebx
	pushl	%esi
	pushl	%edi
	# 20(%esp): a, 28(%esp): b
	movl	20(%esp), %eax
	movl	24(%esp), %edx
	absval	%eax, %edx, %esi	# |a|
	movl	28(%esp), %ecx
	movl	32(%esp), %ebx
	absval	%ecx, %ebx, %edi	# |b|
	xorl	%edi, %esi		# the result's sign
	testl	%edx, %edx
	jz	1f
	testl	%ebx, %ebx
	jnz	.Loverflow		# both magnitudes are 2^32 or more
	xchgl	%eax, %ecx
	xchgl	%edx, %ebx
1:	movl	%eax, %edi		# the factor below 2^32
	movl	%ebx, %eax
	mull	%edi
	testl	%edx, %edx
	jnz	.Loverflow
	movl	%eax, %ebp
	movl	%ecx, %eax
	mull	%edi
	addl	%ebp, %edx
	jc	.Loverflow
	testl	%edx, %edx
	jns	2f			# below 2^63
	cmpl	$0x80000000, %edx
	jne	.Loverflow
	testl	%eax, %eax
	jnz	.Loverflow
	testl	%esi, %esi
	jz	.Loverflow
2:	negif	%esi, %eax, %edx
	popl	%edi
	popl	%esi
	popl	%ebx
	popl	%ebp
	ret

.Loverflow:
	call	_abort
