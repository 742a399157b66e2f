# 64-bit multiplication, negation, shifts, comparisons and ffs.
# Values travel in %edx:%eax; shift counts are 0 to 63.

	.text

# long long __muldi3 (long long a, long long b): the low 64 bits of a * b.
	.globl	___muldi3
	.p2align 4
___muldi3:
	pushl	%ebx
	# 8(%esp): a, 16(%esp): b
	movl	12(%esp), %ecx
	imull	16(%esp), %ecx		# a.high * b.low
	movl	20(%esp), %ebx
	imull	8(%esp), %ebx		# b.high * a.low
	addl	%ebx, %ecx
	movl	8(%esp), %eax
	mull	16(%esp)		# a.low * b.low
	addl	%ecx, %edx
	popl	%ebx
	ret

# long long __negdi2 (long long a)
	.globl	___negdi2
	.p2align 4
___negdi2:
	movl	4(%esp), %eax
	movl	8(%esp), %edx
	negl	%eax
	adcl	$0, %edx
	negl	%edx
	ret

# long long __ashldi3 (long long a, int count)
	.globl	___ashldi3
	.p2align 4
___ashldi3:
	movl	4(%esp), %eax
	movl	8(%esp), %edx
	movl	12(%esp), %ecx
	testb	$32, %cl
	jnz	1f
	shldl	%cl, %eax, %edx
	shll	%cl, %eax
	ret
1:	movl	%eax, %edx		# shll takes the count modulo 32
	xorl	%eax, %eax
	shll	%cl, %edx
	ret

# long long __ashrdi3 (long long a, int count): the sign is copied in.
	.globl	___ashrdi3
	.p2align 4
___ashrdi3:
	movl	4(%esp), %eax
	movl	8(%esp), %edx
	movl	12(%esp), %ecx
	testb	$32, %cl
	jnz	1f
	shrdl	%cl, %edx, %eax
	sarl	%cl, %edx
	ret
1:	movl	%edx, %eax
	sarl	$31, %edx
	sarl	%cl, %eax
	ret

# unsigned long long __lshrdi3 (unsigned long long a, int count)
	.globl	___lshrdi3
	.p2align 4
___lshrdi3:
	movl	4(%esp), %eax
	movl	8(%esp), %edx
	movl	12(%esp), %ecx
	testb	$32, %cl
	jnz	1f
	shrdl	%cl, %edx, %eax
	shrl	%cl, %edx
	ret
1:	movl	%edx, %eax
	xorl	%edx, %edx
	shrl	%cl, %eax
	ret

# int __cmpdi2 (long long a, long long b), int __ucmpdi2 (unsigned long long
# a, unsigned long long b): 0 when a < b, 1 when a == b, 2 when a > b.
	.globl	___cmpdi2
	.p2align 4
___cmpdi2:
	movl	8(%esp), %eax
	cmpl	16(%esp), %eax		# the high words are signed
	jl	2f
	jg	3f
	jmp	1f
	.globl	___ucmpdi2
	.p2align 4
___ucmpdi2:
	movl	8(%esp), %eax
	cmpl	16(%esp), %eax
	jb	2f
	ja	3f
1:	movl	4(%esp), %eax
	cmpl	12(%esp), %eax		# the low words are unsigned in both
	jb	2f
	ja	3f
	movl	$1, %eax
	ret
2:	xorl	%eax, %eax
	ret
3:	movl	$2, %eax
	ret

# int __ffsdi2 (long long a): one plus the index of the lowest set bit, or 0
# when a is 0.
	.globl	___ffsdi2
	.p2align 4
___ffsdi2:
	bsfl	4(%esp), %eax
	jnz	1f
	bsfl	8(%esp), %eax
	jz	2f
	addl	$33, %eax
	ret
1:	incl	%eax
	ret
2:	xorl	%eax, %eax
	ret
